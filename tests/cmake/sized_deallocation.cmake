# The pooled objects' operators must compile where sized deallocation is not declared, as with
# clang before 19 by default (the fuzzing build). Checked with this build's own compiler.
add_test(NAME Build.PooledObjectsCompileWithoutSizedDeallocation
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -fno-sized-deallocation
          -I${PROJECT_SOURCE_DIR}
          ${PROJECT_SOURCE_DIR}/engine/scene/Action.cpp
          ${PROJECT_SOURCE_DIR}/engine/scene/Node.cpp
          ${PROJECT_SOURCE_DIR}/engine/base/SmallObjectPool.cpp)
