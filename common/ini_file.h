// Named values of one section of an INI file, through the platform's
// private-profile functions. Each read has its own default text for a missing
// key (see the functions), converted like a stored value.
#pragma once
#include <cstdint>
#include <string>

class IniFile {
public:
    void SetFileName(std::string path);
    void SetFileInProgramFolder(std::string fileName);
    void SetSection(std::string section);

    bool WriteString(std::string key, std::string value);
    // Radix 2 to 36; a minus sign only in radix 10, otherwise the 32 bits as an
    // unsigned number. False for any other radix.
    bool WriteInt(std::string key, int32_t value, int32_t radix);
    bool WriteBool(std::string key, bool value);  // "1" or "0"

    std::string ReadString(std::string key, std::string defaultText);
    std::string GetString(std::string key);          // default "String error"
    void ReadFloat(std::string key, float* value);   // default "-1"
    float GetFloat(std::string key);                 // default "-1"
    void ReadInt(std::string key, int32_t* value);   // default "0"
    void ReadUInt(std::string key, uint32_t* value); // default "0"
    int32_t GetInt(std::string key);                 // default "-1"
    // A stored "-1" (or a missing key) gives `defaultValue`; otherwise whether
    // the text is exactly "1".
    void ReadBool(std::string key, bool* value, bool defaultValue);
    bool IsTrue(std::string key);                    // default "0"

    std::string Path;
    std::string Section;
};

extern IniFile g_settings;
