# Dialog helpers of the threaded tasks and utilities part (Part 12.5).
list(APPEND QVL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Dialogs.cpp)
list(APPEND QVL_TEST_LIBS quorvel_app)
