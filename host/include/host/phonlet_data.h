// The host's interface for phonetic (ruby) data of one ideograph at a time.
#pragma once

#include <cstdint>

#include "host/kx_unknown.h"
#include "host/wide_string.h"

class IPhonletData : public IKxUnknown {
public:
    virtual WideString GetSortKey(const std::uint32_t& codePoint) = 0;
    virtual WideString GetPinyin(const std::uint32_t& codePoint) = 0;
    virtual WideString GetPinyinCapitalized(const std::uint32_t& codePoint) = 0;
    virtual WideString GetPinyinUpper(const std::uint32_t& codePoint) = 0;
    virtual WideString GetZhuyin(const std::uint32_t& codePoint) = 0;
    virtual WideString GetStrokeCount(const std::uint32_t& codePoint) = 0;

protected:
    ~IPhonletData() = default;
};
