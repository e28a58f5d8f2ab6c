#pragma once
#include <string_view>

// One 1024-bit key made once with the openssl command line, as a private key blob in Base64, so
// the fuzz targets and their committed inputs agree on it from run to run.
namespace fuzz {
inline constexpr std::string_view kPrivateKeyBlob =
    "BwIAAACkAABSU0EyAAQAAAEAAQAVeEVtC4+bhREQ2tESglHGnktBfP/MqrLLs10DT5kaYXPHsnSaW8979JOLuQCtsidVFWfE1elr"
    "4DmZlpLE1qLBhuhDr/+/WnChK7sO3uFnGXo24sik4qj/1X5pUqEMreJP8cnjFLcPJyz3rWuMM0zxZNHN69UJmOTqpQrZ1GtBmYd+"
    "bj5+bC+Kg1YdJnXhyaco/8P6BHNn1AU+gDnOiHbFySbPC1PsqHUHNejv7Dn+qAuANAZbwQR+XfVjErgjAMiDvwwE4zexZpUKh9gr"
    "qDQN0whuYGLrtLXQZo2szhxhzHw92AOY2gACncAgZVMZnhtG3cxrPdJdDUJWAgpupCrEsd91S0gGvJiWpiJglhC56JkUto2jmW7z"
    "JB7Eybapnj2mWAnYtr/PU8/IqbtyKvGmY5zryapqOp2nmTIEUaEvwXEPP63FPiWPK1S6BL/k9anEIlp2ba4vm96twPenMU8WzCS6"
    "ckokOrCJggglICwV7+0lcvb3N41ECOsRWJghNFp/ClzpsiZ1N3Po9o5EC2BujLQ/dzsGoPLNuRNxXUF/9sZAMRMrQlr85pLGJEJ5"
    "i9I3b5TU1Ja///GyQNEqqZYniWNGq4IYBYHzsL9Bw6HqdKceLd97OfLNHOPLY9Vqplxh0vpkeu+yJIMPxx6WMMPs1pxCBab0YTwE"
    "7IpUX5yz6B4zVZm2pT393Dbv0j4Kc485kMaebyBYyQV26zUYHE9J+ZFRCCqgi34pYfBmOZRHUPK7gqzhFBhVrTNr4+osTHs=";
} // namespace fuzz
