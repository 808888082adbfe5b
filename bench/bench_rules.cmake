# The placement rules: auto-distribute under rules against the same fill
# without, one rule test, the full check of a large document, and what the
# rules add to opening and saving.
if(TARGET quorvel_placement)
  add_executable(bench_rules bench_rules.cpp)
  target_link_libraries(bench_rules PRIVATE quorvel_placement Qt6::Gui)
endif()
