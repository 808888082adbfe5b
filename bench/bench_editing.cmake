# The section editor's expressions, one section edit with undo and redo, and
# opening the section and student lists of large documents.
if(TARGET quorvel_editing AND TARGET quorvel_app)
  add_executable(bench_editing bench_editing.cpp BenchEditingLists.cpp)
  target_link_libraries(bench_editing PRIVATE quorvel_editing quorvel_app)
endif()
