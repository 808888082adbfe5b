# Dialog helpers that go with the threaded tasks.
list(APPEND QVL_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Dialogs.cpp)
list(APPEND QVL_TEST_LIBS quorvel_app)
