/*
 * Sets the application up when launching finishes, and saves the user's choices when it goes to
 * the background. Launching first makes the fonts and reads the search-all setting, then builds
 * the catalogue into Globals; if that fails, it shows the fatal alert and stops. Otherwise it
 * picks the current dictionary and builds the tab bar as the drawer's centre, with the entry page
 * on the left and the dictionary list on the right. It then registers the drawer commands in
 * Globals and shows the drawer under a navigation controller whose bar is hidden.
 */
#include "app/AppDelegate.h"

#include <array>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "app/MySideDrawerConrollerDelegate.h"
#include "app/Texts.h"
#include "app/screens/DictListViewController.h"
#include "app/screens/FavorateViewController.h"
#include "app/screens/FeedbackViewController.h"
#include "app/screens/SearchViewController.h"
#include "app/screens/SettingViewController.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/FatalErrorAlertView.h"
#include "app/views/FatalErrorAlertViewDelegate.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "data/HistoryStore.h"
#include "drawer/SideDrawerController.h"
#include "platform/ns/Console.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {
// The entry page opens over the whole width: the nearest float above zero that the drawer still
// takes for a margin.
constexpr float kLeftOpenMargin = 1e-7f;
// A strip of the tabs stays visible beside the open dictionary list.
constexpr float kRightOpenMargin = 35;

// A drawer command for Globals: the registry outlives nothing it holds, so it holds the drawer
// weakly and does nothing once the drawer is gone.
template <typename Command>
Globals::Notice DrawerCommand(const std::shared_ptr<SideDrawerController>& drawer, Command command) {
  // Both the weak reference and the command are copied into the closure, so the Notice stays valid
  // after this function returns; lock yields null once nothing owns the drawer, and the call is
  // then skipped.
  return [weak = std::weak_ptr<SideDrawerController>(drawer), command] {
    if (const auto d = weak.lock()) command(*d);
  };
}
}  // namespace

// Must run before CreateTabBarController, which reads SmallFont for the tab titles; titles use the
// title font name and body texts the text font name, both taken from Globals.
void AppDelegate::MakeFonts() {
  Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));
  Globals::SetLargeFont(ui::Font::Named(Globals::TitleFontName(), 18));
  Globals::SetTextFont(ui::Font::Named(Globals::TextFontName(), 17));
  Globals::SetSmallFont(ui::Font::Named(Globals::TextFontName(), 12));
  Globals::SetLabelFont(ui::Font::Named(Globals::TitleFontName(), 14));
  Globals::SetSystemLargeFont(ui::Font::System(18));
  Globals::SetSystemTextFont(ui::Font::System(17));
}

bool AppDelegate::MakeCatalogue() {
  try {
    Globals::SetManager(std::make_shared<DictionaryManager>());
  } catch (const std::exception& error) {
    // A missing dictionary folder or a bad metadata file: as unusable as an empty catalogue.
    ns::Console::WriteLine(std::string("uydict: the dictionaries cannot be read: ") + error.what());
    // Clearing the manager is what lets DidEnterBackground recognise a failed launch and save
    // nothing.
    Globals::SetManager(nullptr);
    return false;
  }
  const auto& groups = Globals::Manager()->Groups();
  // Only the first group is checked: the catalogue is usable when it has a group and that group is
  // not empty. The empty test comes first, so front is never called when there are no groups.
  return !groups.empty() && !groups.front().empty();
}

bool AppDelegate::FinishedLaunching(ui::Application& application, const LaunchOptions& /*options*/) {
  application.SetStatusBarStyle(ui::StatusBarStyle::Default, false);
  MakeFonts();

  const auto defaults = ns::UserDefaults::Standard();
  // With no stored value the setting starts true.
  Globals::SetSearchAllDictionaries(
      defaults->HasKey(Texts::SearchAllKey) ? defaults->BoolForKey(Texts::SearchAllKey) : true);

  if (!MakeCatalogue()) {
    const auto alert = ui::View::Create<FatalErrorAlertView>();
    alert->SetDelegate(std::make_shared<FatalErrorAlertViewDelegate>());
    alert->Show();
    // Returning before the window is made leaves the alert as the only interface.
    return false;
  }

  const auto& manager = Globals::Manager();
  const auto savedId = defaults->StringForKey(Texts::CurrentDictionaryKey).value_or(u"");
  auto current = manager->FindById(savedId);
  // An absent key gives an empty Id; when FindById finds nothing for the saved Id, the manager's
  // default becomes current, so a current dictionary is set on every successful launch.
  manager->SetCurrent(current ? std::move(current) : manager->GetDefault());

  window_ = ui::View::Create<ui::Window>(ui::Screen::Main().Bounds());

  const auto dictionaryList = std::make_shared<DictListViewController>();
  const auto entryPage = std::make_shared<TranslationViewController>(false, false);
  const auto tabs = CreateTabBarController();

  const auto drawer = std::make_shared<SideDrawerController>(tabs);
  drawer->SetLeftController(entryPage);
  // The tab bar is the drawer's centre; the entry page slides in from the left and the dictionary
  // list from the right.
  drawer->SetRightController(dictionaryList);

  // Screens reach the drawer only through these Globals commands; until they are registered here,
  // calling them does nothing.
  Globals::SetOpenEntryViewAction(DrawerCommand(drawer, [](SideDrawerController& d) { d.OpenLeft(); }));
  Globals::SetToggleDictionaryListAction(
      DrawerCommand(drawer, [](SideDrawerController& d) { d.ToggleRightByOpenState(); }));
  Globals::SetShowMainViewAction(DrawerCommand(drawer, [](SideDrawerController& d) { d.ShowCenter(); }));

  drawer->SetDelegate(std::make_shared<MySideDrawerConrollerDelegate>());
  drawer->SetRightOpenMargin(kRightOpenMargin);
  drawer->SetLeftOpenMargin(kLeftOpenMargin);
  drawer->View()->SetAutoresizingMask(ui::Autoresizing::FlexibleHeight);

  navigationController_ = std::make_shared<ui::NavigationController>(drawer);
  navigationController_->SetNavigationBarHidden(true, false);

  window_->SetRootViewController(navigationController_);
  window_->RootViewController()->View()->SetAutoresizingMask(ui::Autoresizing::FlexibleHeight);
  window_->MakeKeyAndVisible();
  return true;
}

std::shared_ptr<ui::TabBarController> AppDelegate::CreateTabBarController() {
  struct Tab {
    std::u16string_view title;
    std::u16string_view image;
  };
  // The order here must match the screens list below, since items and screens are paired by index.
  static constexpr std::array<Tab, 5> kTabs{{{Texts::TabSearchTitle, Texts::TabSearchImage},
                                             {Texts::TabHistoryTitle, Texts::TabHistoryImage},
                                             {Texts::TabFavoritesTitle, Texts::TabFavoritesImage},
                                             {Texts::TabFeedbackTitle, Texts::TabFeedbackImage},
                                             {Texts::TabSettingsTitle, Texts::TabSettingsImage}}};
  std::vector<std::u16string> titles;
  for (const auto& tab : kTabs) titles.push_back(TextUtil::Localize(tab.title));
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    // Each item is tagged with its position: 0 for search, up to 4 for settings.
    items.push_back(std::make_shared<ui::TabBarItem>(titles[i], ui::Image::Named(kTabs[i].image),
                                                     static_cast<int>(i)));
  }
  ui::TextAttributes attributes;
  attributes.font = Globals::SmallFont();
  // Only the normal state gets the small font.
  for (const auto& item : items) item->SetTitleTextAttributes(attributes, ui::ControlStates::Normal);

  auto controller = std::make_shared<ui::TabBarController>();
  // The two FavorateViewController instances differ only by their flag: the one made with true is
  // paired with the history tab at index 1, and the one with false with the favourites tab at
  // index 2.
  const std::vector<std::shared_ptr<ui::ViewController>> screens{
      std::make_shared<SearchViewController>(), std::make_shared<FavorateViewController>(true),
      std::make_shared<FavorateViewController>(false), std::make_shared<FeedbackViewController>(),
      std::make_shared<SettingViewController>()};
  for (std::size_t i = 0; i < screens.size(); ++i) screens[i]->SetTabBarItem(items[i]);
  controller->SetViewControllers(screens);
  return controller;
}

void AppDelegate::DidEnterBackground(ui::Application& /*application*/) {
  const auto& manager = Globals::Manager();
  // After a fatal launch there is no current dictionary, and nothing of the user's to keep.
  if (!manager || !manager->Current()) return;
  // Saving order: the current dictionary's Id goes into user defaults, flushed at once, then the
  // catalogue's order and the history, each through its own store.
  const auto defaults = ns::UserDefaults::Standard();
  defaults->SetString(Texts::CurrentDictionaryKey, manager->Current()->Info()->Id());
  defaults->Synchronize();
  manager->SaveOrder();
  Globals::History().Save();
}

}  // namespace uydict
