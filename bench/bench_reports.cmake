if(TARGET quorvel_reports AND TARGET quorvel_app)
  add_executable(bench_reports bench_reports.cpp)
  target_link_libraries(bench_reports PRIVATE quorvel_reports quorvel_app)
endif()
