if(TARGET quorvel_export AND TARGET quorvel_app)
  add_executable(bench_export bench_export.cpp)
  target_link_libraries(bench_export PRIVATE quorvel_export quorvel_app)
endif()
