#pragma once
// A list of handlers called in the order they were added (a button's onClick, a toggle's
// onValueChanged). Handlers added or removed while it is being invoked take effect next time.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }

  void Invoke(Args... args) const {
    auto handlers = handlers_;  // a handler may change the list
    for (auto& h : handlers)
      if (h) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
