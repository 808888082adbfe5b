# Importing a 10,000-student school end to end, and building the document
# alone from an already loaded bundle (the school bench_retrieval.cmake makes).
if(TARGET quorvel_import AND TARGET bench_retrieval_school)
  add_executable(bench_import bench_import.cpp)
  target_link_libraries(bench_import PRIVATE quorvel_import Qt6::Gui)
  target_compile_definitions(bench_import PRIVATE QVL_BENCH_SCHOOL="${QVL_BENCH_SCHOOL}")
  add_dependencies(bench_import bench_retrieval_school)
endif()
