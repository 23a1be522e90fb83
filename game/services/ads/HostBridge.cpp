/*
 * Answers from two stored strings, checking the class before the method; an empty configured class
 * fails every call, even one passing an empty name.
 */
#include "game/services/ads/HostBridge.h"

namespace sudoku::ads {

HostCallResult StandInHost::CallStaticText(std::string_view className, std::string_view method) {
  if (m_ActivityClass.empty() || className != m_ActivityClass)
    return {false, {}, "host class not found"};
  if (method != "GetOaid") return {false, {}, "host method not found: " + std::string(method)};
  return {true, m_Oaid, {}};
}

}  // namespace sudoku::ads
