# The section editor's expressions and one section edit with undo and redo
# (and, once they are part of the program, the find and list timings).
if(TARGET quorvel_editing)
  add_executable(bench_editing bench_editing.cpp)
  target_link_libraries(bench_editing PRIVATE quorvel_editing Qt6::Gui)
endif()
