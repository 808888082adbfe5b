if(TARGET quorvel_placement)
  add_executable(bench_autolayout bench_autolayout.cpp)
  target_link_libraries(bench_autolayout PRIVATE quorvel_placement Qt6::Gui)
endif()
