# The catalogue of texts: assets/lang/<code>.lang, one file per language, zh.lang the
# reference. At configure time (again whenever a file changes or one is added) this writes
#   generated/model/text/TextKeys.h : enum class Txt, one value per key of zh.lang
#   generated/model/text/LangFiles.cpp : every language file's text, embedded
# so the model layer, sudoku-cli and the browser build read the texts without any file.

set(SUDOKU_LANG_DIR "${CMAKE_SOURCE_DIR}/assets/lang")
set(SUDOKU_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

function(sudoku_write_if_changed path content)
  set(tmp "${path}.tmp")
  file(WRITE "${tmp}" "${content}")
  configure_file("${tmp}" "${path}" COPYONLY)
  file(REMOVE "${tmp}")
endfunction()

function(sudoku_texts target)
  file(GLOB lang_files CONFIGURE_DEPENDS "${SUDOKU_LANG_DIR}/*.lang")
  list(SORT lang_files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lang_files})

  file(READ "${SUDOKU_LANG_DIR}/zh.lang" reference)
  string(REGEX MATCHALL "(^|\n)[A-Za-z][A-Za-z0-9_]*[ \t]*=" found "${reference}")
  set(keys "")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "[\n \t=]" "" key "${match}")
    list(APPEND keys "${key}")
  endforeach()
  list(LENGTH keys count)

  set(h "// Written by cmake/Texts.cmake from assets/lang/zh.lang: do not edit.\n#pragma once\n\n")
  string(APPEND h "#include <array>\n#include <cstdint>\n#include <string_view>\n\n")
  string(APPEND h "namespace sudoku {\n\n// The keys of the texts, in the order of zh.lang.\n")
  string(APPEND h "enum class Txt : std::uint16_t {\n")
  foreach(key IN LISTS keys)
    string(APPEND h "  ${key},\n")
  endforeach()
  string(APPEND h "};\n\ninline constexpr std::size_t kTxtCount = ${count};\n\n")
  string(APPEND h "inline constexpr std::array<std::string_view, kTxtCount> kTxtKeys = {\n")
  foreach(key IN LISTS keys)
    string(APPEND h "    \"${key}\",\n")
  endforeach()
  string(APPEND h "};\n\n}  // namespace sudoku\n")
  sudoku_write_if_changed("${SUDOKU_GENERATED_DIR}/model/text/TextKeys.h" "${h}")

  set(cpp "// Written by cmake/Texts.cmake from assets/lang/*.lang: do not edit.\n")
  string(APPEND cpp "#include \"model/text/Texts.h\"\n\nnamespace sudoku {\n\n")
  string(APPEND cpp "const std::vector<LangFile>& BuiltInLangFiles() {\n")
  string(APPEND cpp "  static const std::vector<LangFile> files = {\n")
  foreach(file IN LISTS lang_files)
    get_filename_component(code "${file}" NAME_WE)
    file(READ "${file}" content)
    string(APPEND cpp "      {\"${code}\", R\"sudoku_lang(${content})sudoku_lang\"},\n")
  endforeach()
  string(APPEND cpp "  };\n  return files;\n}\n\n}  // namespace sudoku\n")
  sudoku_write_if_changed("${SUDOKU_GENERATED_DIR}/model/text/LangFiles.cpp" "${cpp}")

  target_sources(${target} PRIVATE "${SUDOKU_GENERATED_DIR}/model/text/LangFiles.cpp")
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${SUDOKU_GENERATED_DIR}>")
endfunction()

# The font subset is cut again from the catalogue whenever a language file changes, where the
# full font and fontTools are installed (tools/make-font-subset.sh names the packages);
# elsewhere the shipped subset stays, and the FontSubset test names any character it lacks.
function(sudoku_font_subset)
  file(GLOB lang_files CONFIGURE_DEPENDS "${SUDOKU_LANG_DIR}/*.lang")
  if(NOT EXISTS "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
    return()
  endif()
  execute_process(COMMAND /usr/bin/python3 -c "import fontTools.subset"
                  RESULT_VARIABLE no_tools OUTPUT_QUIET ERROR_QUIET)
  if(no_tools)
    return()
  endif()
  set(stamp "${CMAKE_BINARY_DIR}/font-subset.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_SOURCE_DIR}/tools/make-font-subset.sh"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${lang_files} "${CMAKE_SOURCE_DIR}/assets/Fonts/extra-chars.txt"
            "${CMAKE_SOURCE_DIR}/tools/make-font-subset.sh"
    COMMENT "Cutting the font subset from the catalogue of texts"
    VERBATIM)
  add_custom_target(font-subset ALL DEPENDS "${stamp}")
endfunction()
