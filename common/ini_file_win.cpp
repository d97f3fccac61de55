/*
 * Reads and writes named INI values through the private-profile API, using the Path and Section
 * fields set beforehand on the object. Every typed write goes through WriteString. Every typed
 * read goes through ReadString with a default text, whose result is then converted with atoi or
 * atof or compared. g_settings is one shared instance.
 */
#include <windows.h>

#include <cstdlib>

#include "common/ini_file.h"

IniFile g_settings;

namespace {

// Longer stored values come back cut to 255 characters plus the NUL.
constexpr DWORD kValueCapacity = 256;

// Room for radix 2: 32 digits and the NUL (a sign only comes with radix 10).
constexpr size_t kNumberCapacity = 33;

bool NumberText(int32_t value, int32_t radix, char (&text)[kNumberCapacity]) {
    if (radix < 2 || radix > 36) return false;
    const bool negative = radix == 10 && value < 0;
    // Negating in unsigned arithmetic also covers INT_MIN, turning -2147483648 into 2147483648.
    // Other radices use the raw bits, so -1 in radix 16 becomes "ffffffff".
    uint32_t rest = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[kNumberCapacity];
    size_t n = 0;
    do {
        // Digits come out least significant first and are reversed below: 6 in radix 2 collects 0,
        // 1, 1 and writes "110".
        digits[n++] = "0123456789abcdefghijklmnopqrstuvwxyz"[rest % static_cast<uint32_t>(radix)];
        rest /= static_cast<uint32_t>(radix);
    } while (rest != 0);
    size_t at = 0;
    if (negative) text[at++] = '-';
    while (n > 0) text[at++] = digits[--n];
    text[at] = '\0';
    return true;
}

}  // namespace

void IniFile::SetFileName(std::string path) { Path = std::move(path); }

void IniFile::SetFileInProgramFolder(std::string fileName) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    // Keeps the folder up to the last backslash; with no backslash the folder is empty and Path
    // becomes "\" plus the name.
    folder = folder.substr(0, folder.rfind('\\') == std::string::npos ? 0 : folder.rfind('\\'));
    Path = folder + "\\" + fileName;
}

void IniFile::SetSection(std::string section) { Section = std::move(section); }

bool IniFile::WriteString(std::string key, std::string value) {
    return WritePrivateProfileStringA(Section.c_str(), key.c_str(), value.c_str(), Path.c_str()) ==
           TRUE;
}

bool IniFile::WriteInt(std::string key, int32_t value, int32_t radix) {
    char text[kNumberCapacity];
    // An invalid radix returns false before anything is written.
    return NumberText(value, radix, text) && WriteString(std::move(key), text);
}

bool IniFile::WriteBool(std::string key, bool value) {
    return WriteString(std::move(key), value ? "1" : "0");
}

std::string IniFile::ReadString(std::string key, std::string defaultText) {
    char value[kValueCapacity] = {};
    GetPrivateProfileStringA(Section.c_str(), key.c_str(), defaultText.c_str(), value,
                             kValueCapacity, Path.c_str());
    return value;
}

std::string IniFile::GetString(std::string key) { return ReadString(std::move(key), "String error"); }

void IniFile::ReadFloat(std::string key, float* value) {
    *value = static_cast<float>(std::atof(ReadString(std::move(key), "-1").c_str()));
}

float IniFile::GetFloat(std::string key) {
    return static_cast<float>(std::atof(ReadString(std::move(key), "-1").c_str()));
}

void IniFile::ReadInt(std::string key, int32_t* value) {
    *value = std::atoi(ReadString(std::move(key), "0").c_str());
}

void IniFile::ReadUInt(std::string key, uint32_t* value) {
    *value = static_cast<uint32_t>(std::atoi(ReadString(std::move(key), "0").c_str()));
}

int32_t IniFile::GetInt(std::string key) {
    return std::atoi(ReadString(std::move(key), "-1").c_str());
}

void IniFile::ReadBool(std::string key, bool* value, bool defaultValue) {
    // The default "-1" makes a missing key look the same as a stored "-1", and both give
    // defaultValue.
    const std::string text = ReadString(std::move(key), "-1");
    *value = text == "-1" ? defaultValue : text == "1";
}

bool IniFile::IsTrue(std::string key) { return ReadString(std::move(key), "0") == "1"; }
