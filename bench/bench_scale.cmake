if(TARGET quorvel_placement)
  add_executable(bench_scale bench_scale.cpp)
  target_link_libraries(bench_scale PRIVATE quorvel_placement quorvel_export quorvel_versions benchmark::benchmark Qt6::Gui)
endif()
