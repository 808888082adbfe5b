add_executable(bench_drag bench_drag.cpp)
target_link_libraries(bench_drag PRIVATE quorvel_document benchmark::benchmark Qt6::Gui)
