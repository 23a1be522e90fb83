/*
 * Ties a uniquely named directory to an object's lifetime.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
}

TempFolder::~TempFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}

}  // namespace test
