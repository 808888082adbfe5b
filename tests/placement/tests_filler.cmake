# The section filler (Part 6.1): examples and properties, and the comparison
# of the optimised filler with a plain transcription of the Part.
list(APPEND QVL_TEST_SOURCES
  FillerFixtures.h
  FillerReference.h
  tst_SectionFiller.cpp
  tst_FillerEquivalence.cpp)
list(APPEND QVL_TEST_LIBS quorvel_placement)
