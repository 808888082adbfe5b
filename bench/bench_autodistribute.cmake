if(TARGET quorvel_placement)
  add_executable(bench_autodistribute bench_autodistribute.cpp)
  target_link_libraries(bench_autodistribute PRIVATE quorvel_placement qvl_testsupport_page Qt6::Gui)
endif()
