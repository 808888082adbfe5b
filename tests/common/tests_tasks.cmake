# Threaded tasks and utilities.
list(APPEND QVL_COMMON_TEST_SOURCES tst_ThreadedTask.cpp tst_ThreadUtils.cpp tst_Trash.cpp)
