if(TARGET quorvel_placement)
  add_executable(bench_autogroup bench_autogroup.cpp)
  target_link_libraries(bench_autogroup PRIVATE quorvel_placement qvl_testsupport_page Qt6::Gui)
endif()
