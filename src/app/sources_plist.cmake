# Preferences: the file, its defaults, and the preferences window.
list(APPEND QVL_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PreferencesActions.cpp ${CMAKE_CURRENT_LIST_DIR}/PreferencesActions.h
  ${CMAKE_CURRENT_LIST_DIR}/Quorvel_Prefs.cpp ${CMAKE_CURRENT_LIST_DIR}/Quorvel_Prefs.h
  ${CMAKE_CURRENT_LIST_DIR}/win_Preferences.cpp ${CMAKE_CURRENT_LIST_DIR}/win_Preferences.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_Preferences.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_Preferences.h
)
