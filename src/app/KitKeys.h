#pragma once
// The outside kits' keys, configuration of this build.

namespace kitkeys {

// The instant-messaging kit's app key: 13 lowercase letters and digits.
inline constexpr const char* kIMAppKey = "pondlet7im2k9";
// The map kit's access key: 24 letters and digits.
inline constexpr const char* kMapAccessKey = "PondMap4kQ8rT2vW6xY9zB3n";
// The share kit's app key and its two platforms' keys.
inline constexpr const char* kShareAppKey = "pond8shr";
inline constexpr const char* kWeChatAppId = "wx5f3c9a1e7b2d4068";
inline constexpr const char* kWeChatAppSecret = "3b9d27e4c1a85f6093e7d2b4a6c81f05";
inline constexpr const char* kQQAppId = "110428735";
inline constexpr const char* kQQAppKey = "8e41c7a2f9035db6e1a47c28b9f0d351";

}  // namespace kitkeys
