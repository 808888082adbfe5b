if(TARGET quorvel_versions)
  add_executable(bench_versions bench_versions.cpp ExampleDocument.h)
  target_link_libraries(bench_versions PRIVATE quorvel_versions Qt6::Gui)
endif()
