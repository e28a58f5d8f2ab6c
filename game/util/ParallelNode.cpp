/*
 * Throws std::logic_error on each update, whatever interval is passed.
 */
#include "game/util/ParallelNode.h"

#include <stdexcept>

BTTaskStatus ParallelNode::_Update(int) { throw std::logic_error("ParallelNode update is not implemented"); }
