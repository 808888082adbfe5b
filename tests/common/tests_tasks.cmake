# Threaded tasks and utilities (Part 12.5).
list(APPEND QVL_COMMON_TEST_SOURCES tst_ThreadedTask.cpp tst_ThreadUtils.cpp tst_Trash.cpp)
