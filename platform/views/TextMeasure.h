#pragma once
// Deterministic text measurement. No installed font is involved, so a layout figure
// is the same on every machine and every run.
//
// The model:
// - Every character has an advance of (em × font size) points, with em from its class:
//   - CJK ideographs, kana, hangul, CJK punctuation (U+3000-303F) and full-width forms
//     (U+FF01-FF60, U+FFE0-FFE6): 1 em.
//   - Printable ASCII: the table below, in thousandths of an em.
//   - Combining marks (see TextUnits.h) and control characters: 0.
//   - Every other character (Latin-1 letters, symbols, emoji, ...): 1 em.
// - Bold and named fonts use the same advances as the system font; only the size counts.
// - A line is 1.2 × font size high (15 points: one line 18, two lines 36). A line of
//   mixed fonts is as high as its largest font's line.
// - Text wraps by character cluster (a code point and the combining marks after it):
//   a cluster that would cross the maximum width starts the next line; a line always
//   holds at least one cluster. "\n", "\r" and "\r\n" end a line.
// - Sizes are not rounded. Empty text measures 0 by 0.
//
// ASCII advances (thousandths of an em):
//   space 250   ! 280  " 350  # 560  $ 550  % 890  & 670  ' 190  ( 330  ) 330
//   * 390  + 580  , 280  - 330  . 280  / 280  digits 550  : 280  ; 280  < 580
//   = 580  > 580  ? 550  @ 1010  [ 280  \ 280  ] 280  ^ 470  _ 560  ` 330
//   { 330  | 260  } 330  ~ 580
//   A 670 B 670 C 720 D 720 E 670 F 610 G 780 H 720 I 280 J 500 K 670 L 560 M 830
//   N 720 O 780 P 670 Q 780 R 720 S 670 T 610 U 720 V 670 W 940 X 670 Y 670 Z 610
//   a 560 b 560 c 500 d 560 e 560 f 280 g 560 h 560 i 220 j 220 k 500 l 220 m 830
//   n 560 o 560 p 560 q 560 r 330 s 500 t 280 u 560 v 500 w 720 x 500 y 500 z 500

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "views/AttributedText.h"
#include "views/Geometry.h"
#include "views/TextUnits.h"

namespace platform {

namespace textmeasure {

// Printable ASCII from U+0020 to U+007E, thousandths of an em.
inline constexpr int kAsciiAdvances[95] = {
    250, 280, 350, 560, 550, 890, 670, 190, 330, 330, 390, 580, 280, 330, 280, 280,  //   ! " # $ % & ' ( ) * + , - . /
    550, 550, 550, 550, 550, 550, 550, 550, 550, 550,                                // 0-9
    280, 280, 580, 580, 580, 550, 1010,                                              // : ; < = > ? @
    670, 670, 720, 720, 670, 610, 780, 720, 280, 500, 670, 560, 830,                 // A-M
    720, 780, 670, 780, 720, 670, 610, 720, 670, 940, 670, 670, 610,                 // N-Z
    280, 280, 280, 470, 560, 330,                                                    // [ \ ] ^ _ `
    560, 560, 500, 560, 560, 280, 560, 560, 220, 220, 500, 220, 830,                 // a-m
    560, 560, 560, 560, 330, 500, 280, 560, 500, 720, 500, 500, 500,                 // n-z
    330, 260, 330, 580,                                                              // { | } ~
};

// The same in ems, divided once at compile time: a layout reads it for every character.
inline constexpr auto kAsciiEms = [] {
  std::array<double, 95> ems{};
  for (std::size_t i = 0; i < ems.size(); ++i) ems[i] = kAsciiAdvances[i] / 1000.0;
  return ems;
}();

inline double emOf(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return kAsciiEms[cp - 0x20];
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return 0;
  if (isCombiningMark(cp)) return 0;
  return 1;  // CJK, kana, hangul, full-width forms, and every unknown character
}

}  // namespace textmeasure

struct TextMeasure {
  static constexpr double kLineHeightPerPoint = 1.2;

  // The advance of one code point, in points.
  static double advance(char32_t cp, double fontSize) { return textmeasure::emOf(cp) * fontSize; }
  static double lineHeight(double fontSize) { return kLineHeightPerPoint * fontSize; }
  // The width of `text` set on one line (line breaks count as nothing).
  static double lineWidth(std::string_view text, const Font& font);

  // The bounding size of `text` wrapped within maxSize.width, keeping the lines that
  // fit within maxSize.height (at least one). A width or height of 0 or less, or an
  // infinite one, means unlimited.
  static Size boundingSize(std::string_view text, const Font& font, Size maxSize);
  // The same for attributed text: each character takes the font at its offset
  // (`baseFont` where no run sets one).
  static Size boundingSize(const AttributedText& text, const Font& baseFont, Size maxSize);

  // The lines `text` wraps into within `maxWidth` (0 or less: unlimited), without
  // their line breaks.
  static std::vector<std::string> wrapLines(std::string_view text, const Font& font, double maxWidth);
};

}  // namespace platform
