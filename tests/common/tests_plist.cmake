list(APPEND QVL_COMMON_TEST_SOURCES tst_PropertyList.cpp)
