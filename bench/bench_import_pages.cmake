# The import's review pages on a school-sized import: the students page with
# 10,000 students, the sections page with 2,000 sections of a catalogue of
# 1,000 courses, and one check-box click on the sections page.
if(TARGET quorvel_app)
  add_executable(bench_import_pages bench_import_pages.cpp)
  target_link_libraries(bench_import_pages PRIVATE quorvel_app)
endif()
