/*
 * Two states with fixed values; zero is Init, which a value-initialised variable holds.
 */
#pragma once

enum class SkillButtonEnum { Init = 0, Ready = 1 };
