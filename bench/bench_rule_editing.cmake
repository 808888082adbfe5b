# Editing placement rules: importing rule files, deleting many rules, and
# what a hand move asks afterwards.
if(TARGET quorvel_placement)
  add_executable(bench_rule_editing bench_rule_editing.cpp)
  target_link_libraries(bench_rule_editing PRIVATE quorvel_placement Qt6::Gui)
endif()
