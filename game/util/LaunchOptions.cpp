/*
 * Provides the shared options record, built with its defaults at first use.
 */
#include "game/util/LaunchOptions.h"

LaunchOptions& LaunchOptions::instance() {
    static LaunchOptions options;
    return options;
}
