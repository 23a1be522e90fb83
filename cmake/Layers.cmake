# Each layer is a library whose headers are reached as "<layer>/<subsystem>/<File>.h".
# A layer sees only the layers below it: its include path is a folder of links
# to exactly those layers, so a wrong-way include does not compile.
#
#   base   : platform log (standard C++)
#   engine : base
#   model  : base
#   game   : base, engine, model
#   app, tests, bench: everything

set(SUDOKU_VIEWS_DIR "${CMAKE_BINARY_DIR}/layer-views")

function(sudoku_layer_view name)
  set(view "${SUDOKU_VIEWS_DIR}/${name}")
  file(MAKE_DIRECTORY "${view}")
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS "${view}/${layer}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${view}/${layer}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

sudoku_layer_view(base base)
sudoku_layer_view(engine base engine)
sudoku_layer_view(model base model)
sudoku_layer_view(game base engine model game)
sudoku_layer_view(all base engine model game app tests bench)

# sudoku_layer(<target> <view> SOURCES_DIR <dir>): a static library of every .cpp under <dir>.
function(sudoku_layer target view dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${SUDOKU_VIEWS_DIR}/${view}>")
endfunction()
