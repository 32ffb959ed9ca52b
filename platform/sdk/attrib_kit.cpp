/*
 * Records the start request and reports its outcome from a later Update through the callback, as
 * Policy() dictates.
 */
#include "platform/sdk/attrib_kit.h"

#include "platform/log/log.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {

void AttribKit::InitSDK(std::function<void(bool)> onFinished) {
    // A repeat call while pending replaces the callback without starting again.
    onFinished_ = std::move(onFinished);
    if (started_) return;
    started_ = true;
    pending_ = true;
}

void AttribKit::Update() {
    if (!pending_) return;
    pending_ = false;
    succeeded_ = !Policy().attribFails;
    if (succeeded_)
        AppendAnalyticsEvent(kSdkName, "start", "ConversionDataSuccess");
    else
        log::Get("sdk")->warn("AttribKit: conversion data request failed");
    if (onFinished_) onFinished_(succeeded_);
}

}  // namespace af::sdk
