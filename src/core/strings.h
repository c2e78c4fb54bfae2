// Splitting and marker helpers for the short texts of data and layout files,
// and the message box that GUI loaders report broken data with.
// Positions count characters (UTF-8 code points), comparisons are exact.
#pragma once

#include <string>
#include <vector>

// Message box " >> BLAD! << : " + msg; returns when closed.
void errorMsg(const std::string& msg);

// s without any double quote.
std::string usunCytat(const std::string& s);

// Splits text at every sep. open/close (one character each, or empty) group
// text so that separators inside a group do not split. A leading or doubled
// separator gives an empty piece; a trailing one gives none.
std::vector<std::string> rozbijTekst(const std::string& text, const std::string& sep,
                                     const std::string& open = "", const std::string& close = "");
// As rozbijTekst, but separators between double quotes do not split; the quotes
// stay in the pieces.
std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& sep,
                                      const std::string& open = "", const std::string& close = "");

// 1 when every character is a decimal digit (the empty text too), else 0.
int jestCalkowita(const std::string& s);

// Texts between open and close markers (quoteMode 1: markers inside double
// quotes do not count; 0: quotes do not shield; other: markers never count).
std::vector<std::string> wyciagnijZnaczniki(const std::string& _str, const std::string& open,
                                            const std::string& close, int quoteMode);
// The text outside markers, without marker and quote characters.
std::string usunZnaczniki(const std::string& _str, const std::string& open,
                          const std::string& close, int quoteMode);

// Elements whose trimmed text is not empty (kept untrimmed, in order).
std::vector<std::string> usunPuste(const std::vector<std::string>& items);

// Trim of codes up to 32 at both ends (the data files' notion of blank).
std::string trimBlank(const std::string& s);
