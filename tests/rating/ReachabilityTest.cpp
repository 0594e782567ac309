#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/RunLoop.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "platform/ui/Reachability.h"
#include "platform/ui/ReachabilityDesktop.h"
#include "platform/ui/ReachabilityFlags.h"
#include "platform/ui/ReachabilityRouteTable.h"
#include "platform/ui/ReachabilityScripted.h"
#include "tests/support/TempDir.h"

namespace ui {
namespace {

constexpr std::uint32_t R = ReachabilityFlags::kReachable;
constexpr std::uint32_t D = ReachabilityFlags::kIsDirect;
constexpr std::uint32_t W = ReachabilityFlags::kIsWWAN;
constexpr std::uint32_t kKnownFlags = R | ReachabilityFlags::kConnectionRequired | D | W;

constexpr std::uint32_t Ip(unsigned a, unsigned b, unsigned c, unsigned d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// An address as the kernel's table prints it: the integer its network-order bytes make.
std::string Printed(std::uint32_t address) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", htonl(address));
  return text;
}

std::string RouteLine(const std::string& iface, std::uint32_t destination, std::uint32_t gateway,
                      const char* flags, int metric, std::uint32_t mask) {
  return iface + "\t" + Printed(destination) + "\t" + Printed(gateway) + "\t" + flags + "\t0\t0\t" +
         std::to_string(metric) + "\t" + Printed(mask) + "\t0\t0\t0\n";
}

const std::string kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A laptop: Wi-Fi with a gateway, a cable that is unplugged, a modem for 10/8, a link-local
// route and a reject route.
std::string LaptopTable() {
  return kHeader + RouteLine("wlan0", 0, Ip(192, 168, 0, 1), "0003", 600, 0) +
         RouteLine("eth0", 0, Ip(192, 168, 1, 1), "0003", 100, 0) +
         RouteLine("wlan0", Ip(192, 168, 0, 0), 0, "0001", 600, Ip(255, 255, 255, 0)) +
         RouteLine("wlan0", Ip(169, 254, 0, 0), 0, "0001", 1000, Ip(255, 255, 0, 0)) +
         RouteLine("wwan0", Ip(10, 0, 0, 0), 0, "0001", 0, Ip(255, 0, 0, 0)) +
         RouteLine("*", Ip(11, 0, 0, 0), 0, "0201", 0, Ip(255, 0, 0, 0)) +
         RouteLine("wlan0", Ip(12, 0, 0, 0), 0, "0000", 0, Ip(255, 0, 0, 0));  // not up
}

ReachabilityRouteTable::Interface LaptopInterface(const std::string& name) {
  if (name == "wlan0") return {true, false};
  if (name == "wwan0") return {true, true};
  return {};  // eth0 has no carrier
}

TEST(ReachabilityRouteTableTest, FlagsFollowTheRouteAPacketWouldTake) {
  const auto table = ReachabilityRouteTable::Parse(LaptopTable());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Routes().size(), 7u);
  const struct {
    const char* name;
    std::uint32_t address;
    std::uint32_t flags;
  } cases[] = {
      {"default route through the gateway of the interface that is up", Ip(0, 0, 0, 0), R},
      {"link-local network on the link", Ip(169, 254, 0, 0), R | D},
      {"a host of the local network", Ip(192, 168, 0, 7), R | D},
      {"the modem's network", Ip(10, 1, 2, 3), R | D | W},
      {"a reject route refuses", Ip(11, 0, 0, 1), 0},
      {"a route that is not up is passed over for the default", Ip(12, 0, 0, 1), R},
      {"loopback", Ip(127, 0, 0, 1), R | D},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->FlagsFor(c.address, LaptopInterface), c.flags) << c.name;
  }
}

TEST(ReachabilityRouteTableTest, DefaultRouteChoices) {
  const struct {
    const char* name;
    std::string table;
    std::uint32_t flags;
  } cases[] = {
      {"no default route", kHeader + RouteLine("wlan0", Ip(192, 168, 0, 0), 0, "0001", 0,
                                               Ip(255, 255, 255, 0)),
       0},
      {"the lower metric wins: a direct default route",
       kHeader + RouteLine("wlan0", 0, Ip(192, 168, 0, 1), "0003", 600, 0) +
           RouteLine("usb0", 0, 0, "0001", 50, 0),
       R | D},
      {"the lower metric wins: through the gateway",
       kHeader + RouteLine("wlan0", 0, Ip(192, 168, 0, 1), "0003", 10, 0) +
           RouteLine("usb0", 0, 0, "0001", 50, 0),
       R},
      {"only through the modem", kHeader + RouteLine("wwan0", 0, Ip(10, 0, 0, 1), "0003", 0, 0), R | W},
      {"the header alone", kHeader, 0},
  };
  const auto allUp = [](const std::string& name) {
    return ReachabilityRouteTable::Interface{true, name == "wwan0"};
  };
  for (const auto& c : cases) {
    const auto table = ReachabilityRouteTable::Parse(c.table);
    ASSERT_TRUE(table) << c.name;
    EXPECT_EQ(table->FlagsFor(0, allUp), c.flags) << c.name;
  }
}

TEST(ReachabilityRouteTableTest, TextThatIsNoTableAndLinesThatCannotBeRead) {
  EXPECT_FALSE(ReachabilityRouteTable::Parse(""));
  EXPECT_FALSE(ReachabilityRouteTable::Parse("not a routing table\n"));
  EXPECT_FALSE(ReachabilityRouteTable::Parse("Iface\tDestination\tGateway\n"));  // columns missing

  const auto table = ReachabilityRouteTable::Parse(
      kHeader + "wlan0\tZZZZZZZZ\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n" +  // bad number
      "wlan0\t00000000\n" +                                                        // cut short
      RouteLine("wlan0", 0, 0, "0001", 0, 0));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->Routes().size(), 1u);
  EXPECT_EQ(table->Routes()[0].interfaceName, "wlan0");
}

TEST(ReachabilityRouteTableTest, InterfaceState) {
  const struct {
    const char* flags;
    const char* operState;
    const char* uevent;
    bool up;
    bool wwan;
  } cases[] = {
      {"0x1003\n", "up\n", "INTERFACE=wlan0\nDEVTYPE=wlan\n", true, false},
      {"0x1003\n", "down\n", "", false, false},     // up but no carrier
      {"0x1002\n", "up\n", "", false, false},       // carrier but taken down
      {"0x10d1\n", "unknown\n", "", true, false},   // a tunnel
      {"0x1003\n", "dormant\n", "", false, false},
      {"0x1003\n", "up\n", "DEVTYPE=wwan\nINTERFACE=wwan0\n", true, true},
      {"garbage", "up\n", "", false, false},
  };
  for (const auto& c : cases) {
    const auto state = ReachabilityRouteTable::ParseInterface(c.flags, c.operState, c.uevent);
    EXPECT_EQ(state.up, c.up) << c.flags << " " << c.operState << " " << c.uevent;
    EXPECT_EQ(state.wwan, c.wwan) << c.flags << " " << c.operState << " " << c.uevent;
  }
}

// The desktop backend on files of a test's own: the table, the interfaces' sysfs files and a
// resolver that answers from a map.
class ReachabilityDesktopTest : public ::testing::Test {
 protected:
  ReachabilityDesktopTest() {
    testsupport::WriteFile(dir_ / "route", LaptopTable());
    Interface("wlan0", "up\n", "DEVTYPE=wlan\n");
    Interface("wwan0", "up\n", "DEVTYPE=wwan\n");
    Interface("eth0", "down\n", "");
  }

  void Interface(const std::string& name, const std::string& operState, const std::string& uevent) {
    testsupport::WriteFile(dir_ / "net" / name / "flags", "0x1003\n");
    testsupport::WriteFile(dir_ / "net" / name / "operstate", operState);
    testsupport::WriteFile(dir_ / "net" / name / "uevent", uevent);
  }

  ReachabilityDesktop Backend() {
    return ReachabilityDesktop(
        [this](const std::u16string& name) {
          asked_.push_back(name);
          const auto it = names_.find(name);
          return it == names_.end() ? std::vector<std::uint32_t>{} : it->second;
        },
        {dir_ / "route", dir_ / "net"});
  }

  testsupport::TempDir dir_;
  std::map<std::u16string, std::vector<std::uint32_t>> names_;
  std::vector<std::u16string> asked_;
};

TEST_F(ReachabilityDesktopTest, AnswersFromTheTableAndTheInterfaces) {
  names_[u"nas.local"] = {Ip(192, 168, 0, 20)};
  names_[u"far.example"] = {Ip(11, 0, 0, 5), Ip(93, 184, 0, 1)};  // the first is refused
  auto backend = Backend();
  using Target = ReachabilityBackend::Target;
  const struct {
    const char* name;
    Target target;
    std::uint32_t flags;
  } cases[] = {
      {"default route", Target::Ipv4(0), R},
      {"link-local", Target::Ipv4(Ip(169, 254, 0, 0)), R | D},
      {"modem network", Target::Ipv4(Ip(10, 0, 0, 9)), R | D | W},
      {"host on the local network", Target::Host(u"nas.local"), R | D},
      {"host whose first address is refused", Target::Host(u"far.example"), R},
      {"host that does not resolve", Target::Host(u"nowhere.example"), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(backend.ReadFlags(c.target), std::optional<std::uint32_t>(c.flags)) << c.name;
  }
  EXPECT_EQ(asked_, (std::vector<std::u16string>{u"nas.local", u"far.example", u"nowhere.example"}));
}

TEST_F(ReachabilityDesktopTest, InterfaceStateDecides) {
  Interface("wlan0", "down\n", "");  // Wi-Fi lost its carrier: the cable's route is down too
  auto backend = Backend();
  EXPECT_EQ(backend.ReadFlags(ReachabilityBackend::Target::Ipv4(0)), std::optional<std::uint32_t>(0));
  // A name from the table never leaves the interfaces folder.
  testsupport::WriteFile(dir_ / "route", kHeader + RouteLine("../net/wlan0", 0, 0, "0001", 0, 0));
  Interface("wlan0", "up\n", "");
  EXPECT_EQ(backend.ReadFlags(ReachabilityBackend::Target::Ipv4(0)), std::optional<std::uint32_t>(0));
}

TEST_F(ReachabilityDesktopTest, AnUnreadableTableFailsTheRead) {
  std::filesystem::remove(dir_ / "route");
  auto backend = Backend();
  EXPECT_FALSE(backend.ReadFlags(ReachabilityBackend::Target::Ipv4(0)));
  testsupport::WriteFile(dir_ / "route", "no table here\n");
  EXPECT_FALSE(backend.ReadFlags(ReachabilityBackend::Target::Host(u"nas.local")));
}

TEST_F(ReachabilityDesktopTest, AnEmptyHostNameAsksNobody) {
  auto backend = Backend();
  EXPECT_EQ(backend.ReadFlags(ReachabilityBackend::Target::Host(u"")), std::optional<std::uint32_t>(0));
  EXPECT_TRUE(asked_.empty());
}

// This machine's own table: only what holds anywhere. The host name goes to a fake resolver.
TEST(ReachabilityDesktopMachineTest, ThisMachinesAnswersAreWellFormed) {
  testsupport::TempDir dir;
  ns::ServiceScope services(dir.path());
  std::vector<std::u16string> asked;
  auto backend = std::make_shared<ReachabilityDesktop>([&](const std::u16string& name) {
    asked.push_back(name);
    return std::vector<std::uint32_t>{Ip(127, 0, 0, 1)};
  });
  for (const std::uint32_t address : {Ip(0, 0, 0, 0), Ip(169, 254, 0, 0)}) {
    const auto flags = backend->ReadFlags(ReachabilityBackend::Target::Ipv4(address));
    ASSERT_TRUE(flags) << Printed(address);
    EXPECT_EQ(*flags & ~kKnownFlags, 0u);
    EXPECT_EQ(*flags & ReachabilityFlags::kConnectionRequired, 0u);
    if ((*flags & R) == 0) {
      EXPECT_EQ(*flags, 0u);
    }
  }
  EXPECT_EQ(backend->ReadFlags(ReachabilityBackend::Target::Host(u"example.invalid")),
            std::optional<std::uint32_t>(R | D));
  EXPECT_EQ(asked, std::vector<std::u16string>{u"example.invalid"});

  // Watching opens and closes cleanly on the main run loop.
  Reachability reachability(ReachabilityBackend::Target::Ipv4(0), backend);
  EXPECT_TRUE(reachability.ScheduleWithRunLoop(ns::RunLoop::Main()));
  services.Loop().RunUntilIdle();
  reachability.UnscheduleFromRunLoop();
}

TEST(ReachabilityResolverTest, ReservedAndEmptyNamesAreNeverLookedUp) {
  std::vector<std::string> looked;
  auto resolver = ReachabilityDesktop::SystemResolver(
      std::chrono::seconds(60), [&](const std::string& name) {
        looked.push_back(name);
        return std::vector<std::uint32_t>{Ip(192, 0, 2, 1)};
      });
  const std::u16string reserved[] = {u"", u"invalid", u"example.invalid", u"host.INVALID.",
                                     std::u16string(u"a\0b", 3)};
  for (const auto& name : reserved) {
    EXPECT_TRUE(resolver(name).empty()) << ns::Utf16ToUtf8(name);
  }
  EXPECT_TRUE(looked.empty());
  EXPECT_EQ(resolver(u"invalid.example.org"), std::vector<std::uint32_t>{Ip(192, 0, 2, 1)});
  EXPECT_EQ(resolver(u"notinvalid"), std::vector<std::uint32_t>{Ip(192, 0, 2, 1)});
  EXPECT_EQ(looked, (std::vector<std::string>{"invalid.example.org", "notinvalid"}));
}

TEST(ReachabilityResolverTest, ALateAnswerIsDropped) {
  auto release = std::make_shared<std::promise<void>>();
  auto finished = std::make_shared<std::promise<void>>();
  auto resolver = ReachabilityDesktop::SystemResolver(
      std::chrono::milliseconds(0),
      [gate = release->get_future().share(), finished](const std::string&) {
        gate.wait();
        finished->set_value();
        return std::vector<std::uint32_t>{Ip(192, 0, 2, 1)};
      });
  EXPECT_TRUE(resolver(u"slow.example").empty());
  release->set_value();
  finished->get_future().wait();
}

// The reachability object on the scripted backend.
class ReachabilityObjectTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path()};
  std::shared_ptr<ReachabilityScripted> backend_ = std::make_shared<ReachabilityScripted>();
  ReachabilityBackend::Target target_ = ReachabilityBackend::Target::Ipv4(0);
};

TEST_F(ReachabilityObjectTest, AFailedReadLeavesTheFlagsAlone) {
  Reachability reachability(target_, backend_);
  backend_->SetFlags(target_, std::nullopt);
  std::uint32_t flags = 0xFFFF;
  EXPECT_FALSE(reachability.GetFlags(flags));
  EXPECT_EQ(flags, 0xFFFFu);
  backend_->SetFlags(target_, R);
  EXPECT_TRUE(reachability.GetFlags(flags));
  EXPECT_EQ(flags, R);
}

TEST_F(ReachabilityObjectTest, CallbacksComeOnTheRunLoopAndOnlyForAChange) {
  std::vector<std::uint32_t> heard;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t flags) {
    EXPECT_TRUE(ns::RunLoop::IsMainThread());
    heard.push_back(flags);
  });
  backend_->SetFlags(target_, R);
  std::uint32_t flags = 0;
  ASSERT_TRUE(reachability->GetFlags(flags));
  EXPECT_TRUE(reachability->ScheduleWithRunLoop(ns::RunLoop::Main()));
  EXPECT_FALSE(reachability->ScheduleWithRunLoop(ns::RunLoop::Main()));

  backend_->FireChange();  // nothing changed for this target
  services_.Loop().RunUntilIdle();
  EXPECT_TRUE(heard.empty());

  backend_->SetFlags(target_, R | W);
  backend_->FireChange();
  EXPECT_TRUE(heard.empty());  // not before the loop runs
  services_.Loop().RunUntilIdle();
  backend_->SetFlags(target_, std::nullopt);  // a failed read is no way there
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::uint32_t>{R | W, 0}));

  reachability->UnscheduleFromRunLoop();
  EXPECT_EQ(backend_->WatchCount(), 0u);
  backend_->SetFlags(target_, R);
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard.size(), 2u);
}

// A probe that reads the flags after the network changed and before the notice came must not
// hide the change from the callback.
TEST_F(ReachabilityObjectTest, AReadBeforeTheNoticeDoesNotHideTheChange) {
  std::vector<std::uint32_t> heard;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t flags) { heard.push_back(flags); });
  backend_->SetFlags(target_, R);
  std::uint32_t flags = 0;
  ASSERT_TRUE(reachability->GetFlags(flags));
  reachability->ScheduleWithRunLoop(ns::RunLoop::Main());

  for (const std::uint32_t next : {R | W, R}) {
    backend_->SetFlags(target_, next);
    ASSERT_TRUE(reachability->GetFlags(flags));
    EXPECT_EQ(flags, next);
    backend_->FireChange();
    services_.Loop().RunUntilIdle();
  }
  EXPECT_EQ(heard, (std::vector<std::uint32_t>{R | W, R}));
}

TEST_F(ReachabilityObjectTest, ReleasingTheObjectEndsItsCallbacks) {
  int heard = 0;
  auto reachability = std::make_shared<Reachability>(target_, backend_);
  reachability->SetCallback([&](std::uint32_t) { ++heard; });
  reachability->ScheduleWithRunLoop(ns::RunLoop::Main());
  backend_->SetFlags(target_, R);
  backend_->FireChange();  // posted, then the object goes before the loop runs
  reachability.reset();
  EXPECT_EQ(backend_->WatchCount(), 0u);
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace ui
