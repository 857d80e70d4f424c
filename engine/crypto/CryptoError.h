#pragma once

#include <stdexcept>

namespace engine::crypto {

/// The crypto library could not do what was asked for reasons of the environment (a missing
/// provider module, a failed random source): the message names what is missing.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::crypto
