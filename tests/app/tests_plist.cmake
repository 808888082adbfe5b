list(APPEND QVL_TEST_SOURCES PrefsTestUtil.h tst_Preferences.cpp tst_PlistInterop.cpp tst_PreferencesWindow.cpp)
list(APPEND QVL_TEST_LIBS quorvel_app)
