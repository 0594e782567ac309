#pragma once
// Runs one piece of work of a background thread or a pool worker, where an escaping exception
// has nobody to reach: it becomes one console line, and the thread goes on or ends normally.

#include <functional>
#include <string_view>

namespace ns {

void RunReportingFailure(const std::function<void()>& work, std::string_view what);

}  // namespace ns
