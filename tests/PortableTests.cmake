# The tests that need no display, no JVM and no generated assets: the ones a build for another
# processor runs under an emulator (ZANDORIKS_PORTABLE_TESTS_ONLY). They cover what must behave
# the same on the phones' processor as here (where char is unsigned, for one): the records, the
# codec, the settings store, the block-line generator, the play model, the services clients and
# the files saved on one processor and read on the other.
set(ZANDORIKS_PORTABLE_TESTS
  # the settings store and the text it keeps
  engine/io/UserDefaultTest.cpp
  engine/io/ValueTest.cpp
  engine/text/Utf8Test.cpp
  common/PemtikUserDefaultManagerTest.cpp
  common/UserDefaultIdStoreTest.cpp
  common/StrUtilTest.cpp
  # the codec and the records
  common/AESCodecTest.cpp
  common/DeviceCodecTest.cpp
  common/rijndaelTest.cpp
  common/InstallationKeyTest.cpp
  common/pemtikSecureTypeTest.cpp
  common/RecordFileTest.cpp
  common/JsonRecordTest.cpp
  common/zipJsonTest.cpp
  common/SavedFilesTest.cpp
  game/flow/progressRecordTest.cpp
  game/flow/progressDocumentTest.cpp
  # the services clients
  platform/firebase/ServiceStandInsTest.cpp
  common/network/pemtikCommonSvrMgrTest.cpp
  common/network/noticeMgrTest.cpp
  # the block-line generator and the play model
  game/play/model/blockMakerTest.cpp
  game/play/model/spBlockLineTest.cpp
  game/play/model/gameLayerTest.cpp
  game/play/model/seededRunTest.cpp
  game/play/model/spSnakeMoveCtlTest.cpp
  game/play/model/spTimerPanelTest.cpp
  game/play/bots/parseBlockLinesTest.cpp)

foreach(t ${ZANDORIKS_PORTABLE_TESTS})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${t})
    message(FATAL_ERROR "tests/PortableTests.cmake names ${t}, which does not exist")
  endif()
endforeach()
