#pragma once

/// Place of an attribution SDK connection; Initialize only marks it started (nothing calls it).
class VaskAppsFlyer {
public:
    static void Initialize();

private:
    struct State {
        bool IsInitialized = false;
    };
};
