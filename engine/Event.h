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

  void AddListener(Handler handler) { m_Handlers.push_back(std::move(handler)); }
  void RemoveAllListeners() { m_Handlers.clear(); }

  void Invoke(Args... args) const {
    auto handlers = m_Handlers;  // a handler may change the list
    for (auto& h : handlers)
      if (h) h(args...);
  }

 private:
  std::vector<Handler> m_Handlers;
};

}  // namespace engine
