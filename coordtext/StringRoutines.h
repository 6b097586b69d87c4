#pragma once
// Small routines on 8-bit texts, shared by the coordinate text, the fix lines and files, the exchange
// files and the windows' keys.
//
// Only the character of code 32 is a blank; upper-casing touches only the letters a to z. Every other
// byte (tabs, control characters, codes 128 to 255) is kept as it is, except by TrimmedView, which is
// told what to remove. None of these routines raises.

#include <string>
#include <string_view>

inline constexpr char Blank = ' ';

// Replaces every occurrence of oldChar in text by newChar.
void ReplaceChar(std::string& text, char oldChar, char newChar);

// The letters a to z upper-cased; every other byte as it is.
char UpperAscii(char c);

// Upper-cases the letters a to z; every other byte is left alone.
void UpperCaseAscii(std::string& text);

// Removes leading and trailing blanks.
void TrimBlanks(std::string& text);

// The part of text without the leading and trailing characters found in chars (by default the blank
// and the tab); empty when text holds nothing else. TrimmedView(" \tN1 \t") == "N1".
std::string_view TrimmedView(std::string_view text, std::string_view chars = " \t");

// TrimBlanks, then every run of blanks inside becomes one blank; with upper set, a to z are upper-cased
// as well. "  a   b  " -> "a b" (or "A B").
void NormalizeBlanks(std::string& text, bool upper);

// Puts fill in front of text until it is width characters long; a text of width or more characters, or
// a width of 0 or less, is left as it is.
void PadLeft(std::string& text, int width, char fill);

// Sets the length of text to length: a longer text is cut (its first characters stay), a shorter one is
// filled at the end with fill. A length of 0 or less changes nothing.
void SetLengthFill(std::string& text, int length, char fill);

// Adds one character at the end / at the front.
void AppendChar(std::string& text, char c);
void PrependChar(char c, std::string& text);
