/*
 * Tests the reachability probe against a scripted backend that returns set flags per target,
 * records each read, counts watches and can fire change notices. The fixture clears the probe's
 * kept objects and installs that backend before each test, then restores the previous backend
 * afterwards. The tests cover the rules that turn raw flags into a status kind for the host,
 * default-route and link-local targets; that kept objects are made once whichever thread asks; the
 * configurable host name; one-off host checks that keep nothing; and change events delivered
 * through the main run loop.
 */
#include "rating/NetworkStatusProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ns/RunLoop.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ui/ReachabilityFlags.h"
#include "platform/ui/ReachabilityScripted.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

using Kind = NetworkStatusKind;
using Target = ui::ReachabilityBackend::Target;
// Short flag aliases keep the tables below on one line per row.
constexpr std::uint32_t R = ui::ReachabilityFlags::kReachable;
constexpr std::uint32_t C = ui::ReachabilityFlags::kConnectionRequired;
constexpr std::uint32_t D = ui::ReachabilityFlags::kIsDirect;
constexpr std::uint32_t W = ui::ReachabilityFlags::kIsWWAN;

// The three targets behind the kept probes; SetAll scripts all of them at once.
const Target kDefaultRoute = Target::Ipv4(NetworkStatusProbe::kDefaultRouteAddress);
const Target kLinkLocal = Target::Ipv4(NetworkStatusProbe::kLinkLocalAddress);
const Target kHost = Target::Host(std::u16string(NetworkStatusProbe::kDefaultHostName));

// A fresh platform with the scripted backend installed, and the probe's kept objects released
// before and after, so each test makes its own.
class NetworkStatusProbeTest : public ::testing::Test {
 protected:
  NetworkStatusProbeTest() {
    // Resetting before the backend is installed keeps a kept object from an earlier test out of
    // this one; Install returns the backend it replaced, which the destructor puts back.
    NetworkStatusProbe::ResetForTests();
    previous_ = ui::ReachabilityBackend::Install(backend_);
  }
  ~NetworkStatusProbeTest() override {
    NetworkStatusProbe::ResetForTests();
    ui::ReachabilityBackend::Install(previous_);
  }

  // nullopt makes every read of these targets fail.
  void SetAll(std::optional<std::uint32_t> flags) {
    for (const auto& target : {kDefaultRoute, kLinkLocal, kHost}) backend_->SetFlags(target, flags);
  }

  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path()};
  std::shared_ptr<ui::ReachabilityScripted> backend_ = std::make_shared<ui::ReachabilityScripted>();
  std::shared_ptr<ui::ReachabilityBackend> previous_;
};

TEST_F(NetworkStatusProbeTest, ReachableNow) {
  const struct {
    std::uint32_t flags;
    bool reachable;
  } cases[] = {
      {0, false},         {R, true},         {R | C, false}, {R | C | W, true},
      {C | W, false},     {R | D, true},     {W, false},     {R | W, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NetworkStatusProbe::ReachableNow(c.flags), c.reachable) << std::hex << c.flags;
  }
}

TEST_F(NetworkStatusProbeTest, EachProbeFollowsItsFlagRules) {
  const struct {
    const char* name;
    std::optional<std::uint32_t> flags;  // for all three targets; none fails every read
    Kind remote;
    Kind internet;
    Kind localWifi;
  } cases[] = {
      {"nothing reachable", 0, Kind::NotReachable, Kind::NotReachable, Kind::NotReachable},
      {"through a gateway", R, Kind::ReachableViaWiFiNetwork, Kind::ReachableViaWiFiNetwork,
       Kind::NotReachable},
      // Direct: no gateway, so no internet, but the link-local network is on the link.
      {"direct", R | D, Kind::ReachableViaWiFiNetwork, Kind::NotReachable,
       Kind::ReachableViaWiFiNetwork},
      {"connection required", R | C, Kind::NotReachable, Kind::NotReachable, Kind::NotReachable},
      {"connection required, cellular", R | C | W, Kind::ReachableViaCarrierDataNetwork,
       Kind::ReachableViaWiFiNetwork, Kind::NotReachable},
      {"cellular", R | W, Kind::ReachableViaCarrierDataNetwork, Kind::ReachableViaWiFiNetwork,
       Kind::NotReachable},
      {"connection required, direct", R | C | D, Kind::NotReachable, Kind::NotReachable,
       Kind::NotReachable},
      {"the read fails", std::nullopt, Kind::NotReachable, Kind::NotReachable, Kind::NotReachable},
  };
  for (const auto& c : cases) {
    SetAll(c.flags);
    EXPECT_EQ(NetworkStatusProbe::ProbeRemoteHost(), c.remote) << c.name;
    EXPECT_EQ(NetworkStatusProbe::ProbeInternet(), c.internet) << c.name;
    EXPECT_EQ(NetworkStatusProbe::ProbeLocalWifi(), c.localWifi) << c.name;

    // Filled with a junk value so a successful read must overwrite it with the scripted flags.
    std::uint32_t flags = 0xDEAD;
    const bool available = NetworkStatusProbe::DefaultRouteAvailable(flags);
    // The default route counts as available exactly when the read succeeds and ReachableNow
    // accepts the flags.
    EXPECT_EQ(available, c.flags && NetworkStatusProbe::ReachableNow(*c.flags)) << c.name;
    if (c.flags) {
      EXPECT_EQ(flags, *c.flags) << c.name;
    }
    // LinkLocalAvailable agrees with the default-route result in every row.
    EXPECT_EQ(NetworkStatusProbe::LinkLocalAvailable(flags), available) << c.name;
  }
}

TEST_F(NetworkStatusProbeTest, KeptObjectsAreMadeOnceWhateverTheThread) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([] {
      NetworkStatusProbe::ProbeRemoteHost();
      NetworkStatusProbe::ProbeInternet();
      NetworkStatusProbe::ProbeLocalWifi();
    });
  }
  for (auto& thread : threads) thread.join();
  // Eight threads made only three watches, one per target, yet every probe call read its target
  // again: 8 reads each.
  EXPECT_EQ(backend_->WatchCount(), 3u);
  const auto reads = backend_->Reads();
  EXPECT_EQ(std::count(reads.begin(), reads.end(), kHost), 8);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), kDefaultRoute), 8);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), kLinkLocal), 8);
}

TEST_F(NetworkStatusProbeTest, TheHostNameIsASetting) {
  // The host name used before any is set.
  EXPECT_EQ(NetworkStatusProbe::HostName(), u"example.invalid");
  NetworkStatusProbe::SetHostName(u"probe.example.org");
  backend_->SetFlags(Target::Host(u"probe.example.org"), R | W);
  EXPECT_EQ(NetworkStatusProbe::ProbeRemoteHost(), Kind::ReachableViaCarrierDataNetwork);
  // Only the newly named host is read; the default host is never asked.
  EXPECT_EQ(backend_->Reads(), std::vector<Target>{Target::Host(u"probe.example.org")});
}

TEST_F(NetworkStatusProbeTest, CanReachHostAsksWithAnObjectOfItsOwn) {
  EXPECT_FALSE(NetworkStatusProbe::CanReachHost(u""));
  EXPECT_TRUE(backend_->Reads().empty());  // an empty name asks nothing

  const struct {
    std::optional<std::uint32_t> flags;
    bool reachable;
  } cases[] = {{R, true}, {R | C, false}, {R | C | W, true}, {0, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    backend_->SetFlags(Target::Host(u"dict.example.org"), c.flags);
    EXPECT_EQ(NetworkStatusProbe::CanReachHost(u"dict.example.org"), c.reachable);
  }
  // One read per case and no watch: each call uses an object of its own and keeps nothing.
  EXPECT_EQ(backend_->Reads().size(), std::size(cases));
  EXPECT_EQ(backend_->WatchCount(), 0u);  // nothing kept, nothing watched
}

TEST_F(NetworkStatusProbeTest, ChangesAreRaisedThroughTheRunLoop) {
  std::vector<const void*> senders;
  const auto token = NetworkStatusProbe::StatusChanged().Add(
      [&](const void* sender, const NetworkStatusProbe::EventArgs&) {
        // Handlers run on the main thread, whichever thread fired the change.
        EXPECT_TRUE(ns::RunLoop::IsMainThread());
        senders.push_back(sender);
      });
  SetAll(R);
  NetworkStatusProbe::ProbeInternet();
  NetworkStatusProbe::ProbeLocalWifi();

  backend_->FireChange();  // nothing changed
  services_.Loop().RunUntilIdle();
  EXPECT_TRUE(senders.empty());

  backend_->SetFlags(kDefaultRoute, 0);
  backend_->FireChange();
  EXPECT_TRUE(senders.empty());  // not before the loop runs
  services_.Loop().RunUntilIdle();
  // One event, for the changed default route, with a null sender.
  EXPECT_EQ(senders, std::vector<const void*>{nullptr});

  SetAll(R | D);  // both kept targets change: one raise each
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  // Two more events, one per kept target, for three in all.
  EXPECT_EQ(senders.size(), 3u);

  // Remove returns true for a registered token, and changes after that raise nothing.
  EXPECT_TRUE(NetworkStatusProbe::StatusChanged().Remove(token));
  SetAll(0);
  backend_->FireChange();
  services_.Loop().RunUntilIdle();
  EXPECT_EQ(senders.size(), 3u);
}

}  // namespace
}  // namespace uydict
