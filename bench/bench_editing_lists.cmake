# Opening the section and student lists of large documents.
if(TARGET quorvel_editing AND TARGET quorvel_app)
  add_executable(bench_editing_lists bench_editing_lists.cpp)
  target_link_libraries(bench_editing_lists PRIVATE quorvel_editing quorvel_app)
endif()
