/*
 * Acts on the share sheet's choice for one word: it copies the word, opens the web look-up, or
 * composes a mail or text message whose body is the page text from the provider. Composers are
 * presented on the page, which is held weakly. When the device cannot send, an alert is shown
 * instead. When a composer finishes, it dismisses itself and then reruns Globals::SetupMenuAction
 * so the page's items return to the shared menu.
 */
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/SimpleAlertView.h"
#include "platform/ns/UrlEncoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/Pasteboard.h"

namespace uydict {

namespace {

// Dismisses the composer, then puts the entry page's items back into the shared menu.
void DismissComposer(ui::ViewController& composer) {
  // Dismissal is not animated; the menu action runs in its completion and is skipped when it is
  // empty.
  composer.DismissViewController(false, [] {
    if (const auto& action = Globals::SetupMenuAction()) action();
  });
}

void ShowCannotSend() {
  auto alert = std::make_shared<SimpleAlertView>(Texts::ShareCannotSendMessage);
  alert->Show();
}

}  // namespace

TranslationViewController::MyActionSheetDelegate::MyActionSheetDelegate(
    std::u16string word, PageTextProvider provider, std::weak_ptr<TranslationViewController> page)
    : word_(std::move(word)), provider_(std::move(provider)), page_(std::move(page)) {}

std::u16string TranslationViewController::MyActionSheetDelegate::LookupUrl(std::u16string_view word) {
  // The word is form-encoded before it enters the address format.
  return Texts::Format(Texts::ShareLookupUrlFormat, {ns::UrlEncoding::FormEncode(word)});
}

void TranslationViewController::MyActionSheetDelegate::Clicked(ui::ActionSheet& /*sheet*/,
                                                               int buttonIndex) {
  switch (buttonIndex) {
    case MyActionSheet::kCopyIndex:
      // Copies the word given at construction, not the page text.
      ui::Pasteboard::General()->SetValue(word_, ui::Pasteboard::kTypeUtf8PlainText);
      break;
    case MyActionSheet::kWebIndex:
      ui::Application::Shared()->OpenUrl(LookupUrl(word_));
      break;
    case MyActionSheet::kMailIndex:
      SendMail();
      break;
    case MyActionSheet::kMessageIndex:
      SendMessage();
      break;
    // Cancel (index 4) and any unknown index do nothing.
    default:
      break;
  }
}

void TranslationViewController::MyActionSheetDelegate::SendMail() {
  // The subject nests the share title of the unlocalized word inside the subject format, followed
  // by the fixed subject text.
  const auto subject = Texts::Format(
      Texts::ShareMailSubjectFormat,
      {Texts::Format(Texts::ShareTitleFormat, {word_}), Texts::ShareMailSubjectText});
  // With no provider the body is empty.
  const auto body = provider_ ? provider_() : std::u16string();
  const auto page = page_.lock();
  // If the page is already gone, nothing is shown, not even the cannot-send alert.
  if (!page) return;
  if (!ui::MailComposeViewController::CanSendMail()) {
    ShowCannotSend();
    return;
  }
  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->SetMessageBody(body, false);
  // The result is ignored: sent, cancelled and failed all end in the same dismissal.
  composer->Finished().Add(
      [](ui::MailComposeViewController& c, ui::MailComposeResult) { DismissComposer(c); });
  composer->SetSubject(subject);
  page->PresentViewController(composer, true, {});
}

void TranslationViewController::MyActionSheetDelegate::SendMessage() {
  const auto body = provider_ ? provider_() : std::u16string();
  const auto page = page_.lock();
  if (!page) return;
  if (!ui::MessageComposeViewController::CanSendText()) {
    ShowCannotSend();
    return;
  }
  auto composer = std::make_shared<ui::MessageComposeViewController>();
  composer->Finished().Add(
      [](ui::MessageComposeViewController& c, ui::MessageComposeResult) { DismissComposer(c); });
  composer->SetBody(body);
  page->PresentViewController(composer, true, {});
}

}  // namespace uydict
