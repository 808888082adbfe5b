if(TARGET quorvel_placement)
  add_executable(bench_optimise bench_optimise.cpp)
  target_link_libraries(bench_optimise PRIVATE quorvel_placement Qt6::Gui)
endif()
