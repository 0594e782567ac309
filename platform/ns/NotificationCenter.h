#pragma once
// The notification centre: named notifications, delivered synchronously on the posting thread to
// every observer of that name, in the order they were added. Observers are removed through the
// token that adding them gave. Safe from any thread; an observer removed while a notification is
// being delivered is not called after its removal.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class NotificationCenter {
 public:
  // The application notifications of the platform (posted by the application object).
  static constexpr std::string_view kApplicationDidEnterBackground = "ApplicationDidEnterBackground";
  static constexpr std::string_view kApplicationWillEnterForeground = "ApplicationWillEnterForeground";
  static constexpr std::string_view kApplicationDidReceiveMemoryWarning =
      "ApplicationDidReceiveMemoryWarning";

  struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity only
  };
  using Handler = std::function<void(const Notification&)>;
  using Token = std::uint64_t;  // 0 is never a token

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static std::shared_ptr<NotificationCenter> Default();
  // Installs a default centre (null: a new one on next use) and returns the previous one.
  static std::shared_ptr<NotificationCenter> InstallDefault(std::shared_ptr<NotificationCenter> centre);

  Token AddObserver(std::string_view name, Handler handler);
  // False when the token is not (or no longer) registered.
  bool RemoveObserver(Token token);
  void Post(std::string_view name, const void* sender = nullptr);

 private:
  struct Entry {
    Token token;
    std::string name;
    Handler handler;
    bool removed = false;  // under mutex_
  };

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 1;
};

}  // namespace ns
