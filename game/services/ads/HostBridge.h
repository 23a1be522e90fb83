#pragma once
// Calls into the host application: a static, argument-less method of a class, returning
// text. On a phone the host is the app's activity; on the desktop StandInHost answers
// "GetOaid" of the configured activity class with the configured identifier.
//
// A failed call is a value (`ok` false and a reason that never carries a returned value).
// Frame thread.

#include <string>
#include <string_view>

namespace sudoku::ads {

struct HostCallResult {
  bool ok = false;
  std::string text;   // the method's result when ok
  std::string error;  // why the call failed otherwise
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  virtual HostCallResult CallStaticText(std::string_view className, std::string_view method) = 0;
};

class StandInHost : public HostBridge {
 public:
  StandInHost(std::string activityClass, std::string oaid)
      : m_ActivityClass(std::move(activityClass)), m_Oaid(std::move(oaid)) {}

  HostCallResult CallStaticText(std::string_view className, std::string_view method) override;

 private:
  std::string m_ActivityClass;
  std::string m_Oaid;
};

}  // namespace sudoku::ads
