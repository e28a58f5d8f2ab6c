/*
 * Drains the calling thread's OpenSSL error queue into one message, oldest first, and turns failed
 * library calls into exceptions carrying it.
 */
#include "game/net/OpenSsl.h"

#include <openssl/err.h>

std::string OpenSsl::ErrorText() {
    std::string text;
    char line[256];
    while (const unsigned long e = ERR_get_error()) {
        ERR_error_string_n(e, line, sizeof line);
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? "unknown error" : text;
}

void OpenSsl::Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + ": " + ErrorText());
}
