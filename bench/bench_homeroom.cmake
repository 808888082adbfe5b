if(TARGET quorvel_placement)
  add_executable(bench_homeroom bench_homeroom.cpp)
  target_link_libraries(bench_homeroom PRIVATE quorvel_placement qvl_testsupport_page Qt6::Gui)
endif()
