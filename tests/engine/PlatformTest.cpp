/*
 * Runs UserDataFolder over a table of XDG_DATA_HOME and HOME values and checks the folder it picks
 * and the note it fills. Each row sets both variables through ScopedEnv, whose destructors restore
 * the environment before the next row.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Platform.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the test's duration.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : m_Name(name) {
    // Copied into a string, since the pointer from getenv may go stale once the variable is
    // changed.
    if (const char* old = std::getenv(name)) m_Old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_Old)
      setenv(m_Name, m_Old->c_str(), 1);
    else
      unsetenv(m_Name);
  }

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};

TEST(UserDataFolder, FollowsTheXdgRulesAndSaysWhereItWritesWithoutAHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    fs::path expected;  // empty: the working folder's "data"
  };
  // An empty or relative XDG_DATA_HOME counts as unset and HOME decides; a relative HOME such as
  // "home/p" counts as none.
  const Case cases[] = {
      {"/x/share", "/home/p", "/x/share/org/game"},
      {"", "/home/p", "/home/p/.local/share/org/game"},
      {"relative/share", "/home/p", "/home/p/.local/share/org/game"},
      {std::nullopt, "/home/p", "/home/p/.local/share/org/game"},
      {"", "", {}},
      {std::nullopt, "home/p", {}},
      {std::nullopt, std::nullopt, {}},
      {"/x/share", std::nullopt, "/x/share/org/game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    std::string note;
    const fs::path folder = engine::UserDataFolder("org", "game", note);
    if (c.expected.empty()) {
      EXPECT_EQ(folder, fs::absolute("data"));
      // The fallback must be reported with its full path, while a regular choice leaves the note
      // empty.
      EXPECT_NE(note.find(folder.string()), std::string::npos) << note;
    } else {
      EXPECT_EQ(folder, c.expected);
      EXPECT_EQ(note, "");
    }
  }
}

}  // namespace
