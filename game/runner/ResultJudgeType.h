#pragma once

// Kinds of result judges; the runner always judges by KillEnemy.
enum class ResultJudgeType { SaveWidgets = 0, KillEnemy = 1 };
