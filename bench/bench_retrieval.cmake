# Reading students: a 10,000-student school generated at build time, read
# through QSQLITE and through QODBC with validation, against the bare SELECT
# stepped through the SQLite C API.
find_package(SQLite3 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QVL_BENCH_SCHOOL ${CMAKE_CURRENT_BINARY_DIR}/bench_school/psBenchSchool.sqlite)
add_custom_command(
  OUTPUT ${QVL_BENCH_SCHOOL}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/sample/generate_sample.py
          --out-dir ${CMAKE_CURRENT_BINARY_DIR}/bench_school --name psBenchSchool
          --single-school-students 10000 --no-postgres
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/sample/generate_sample.py
          ${PROJECT_SOURCE_DIR}/resources/sample/sample_names.py
  COMMENT "Generating a 10,000-student school for bench_retrieval"
  VERBATIM)
add_custom_target(bench_retrieval_school DEPENDS ${QVL_BENCH_SCHOOL})

add_executable(bench_retrieval bench_retrieval.cpp)
target_link_libraries(bench_retrieval PRIVATE quorvel_school benchmark::benchmark SQLite::SQLite3 Qt6::Sql)
target_compile_definitions(bench_retrieval PRIVATE QVL_BENCH_SCHOOL="${QVL_BENCH_SCHOOL}")
add_dependencies(bench_retrieval bench_retrieval_school)
