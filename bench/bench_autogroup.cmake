if(TARGET quorvel_placement)
  add_executable(bench_autogroup bench_autogroup.cpp)
  target_link_libraries(bench_autogroup PRIVATE quorvel_placement Qt6::Gui)
endif()
