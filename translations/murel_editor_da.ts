<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>murel::AtomicFile</name>
    <message>
        <source>Unable to write to %1
%2</source>
        <translation>Kan ikke skrive til %1
%2</translation>
    </message>
</context>
<context>
    <name>murel::DataFile</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Kan ikke åbne filen %1</translation>
    </message>
</context>
<context>
    <name>murel::Text</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; er ikke et gyldigt heltal</translation>
    </message>
</context>
</TS>
