"""A Modbus RTU slave on a pseudo-terminal, for the tests of the serial line.

Usage: python3 modbusSlave.py <folder> [--echo]

Starts socat with a pseudo-terminal pair whose ends appear as <folder>/line
(for the program under test) and <folder>/slave (served here), and serves
slave 1 on it: holding registers 0 to 9 hold 4660, 100, 65535, 7, 0, 1, 2, 3,
4, 5; other slave addresses get no answer. Prints "ready" once it serves,
and "register <address> <value>" for each line "show <address>" read from
its input. Ends, with socat, when its input ends (the test closed it or
died) or after ten minutes without a line.

With --echo the line is a two-wire RS-485 line: a stand-in between
<folder>/slave and the server sends every byte that comes from the line
back to it as it passes it on, so that each request is heard before the
server's reply, as an adapter that hears its own transmission hears it.
"""
import asyncio
import os
import subprocess
import sys
import time
import tty

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server.async_io import ModbusSerialServer
from pymodbus.transaction import ModbusRtuFramer

LIFETIME = 600
REGISTERS = [4660, 100, 65535, 7, 0, 1, 2, 3, 4, 5]


def start_socat(folder):
    line = os.path.join(folder, "line")
    slave = os.path.join(folder, "slave")
    socat = subprocess.Popen(
        ["socat", "pty,raw,echo=0,link=" + line, "pty,raw,echo=0,link=" + slave],
        stdin=subprocess.DEVNULL)
    deadline = time.monotonic() + 60
    while not (os.path.exists(line) and os.path.exists(slave)):
        if socat.poll() is not None or time.monotonic() > deadline:
            socat.kill()
            sys.exit("socat made no pseudo-terminals")
        time.sleep(0.02)
    return socat, slave


class EchoingLine:
    """Stands between the line's end and the server's own pseudo-terminal."""

    def __init__(self, line_path):
        self.line = os.open(line_path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(self.line)
        self.server, server_end = os.openpty()
        tty.setraw(server_end)
        os.set_blocking(self.server, False)
        # Kept open, so that the server's terminal never hangs up between
        # its openings.
        self.server_end = server_end
        self.server_path = os.ttyname(server_end)

    def start(self, loop):
        loop.add_reader(self.line, self.from_line)
        loop.add_reader(self.server, self.from_server)

    @staticmethod
    def write_all(fd, data):
        # A side that reads nothing for five seconds loses the bytes, so
        # that the server goes on answering the test's own requests.
        deadline = time.monotonic() + 5
        while data and time.monotonic() < deadline:
            try:
                data = data[os.write(fd, data):]
            except BlockingIOError:
                time.sleep(0.001)

    def from_line(self):
        data = self.read(self.line)
        # The echo first: the adapter hears the request as it sends it.
        self.write_all(self.line, data)
        self.write_all(self.server, data)

    def from_server(self):
        self.write_all(self.line, self.read(self.server))

    @staticmethod
    def read(fd):
        try:
            return os.read(fd, 4096)
        except (BlockingIOError, OSError):
            return b""


async def serve(slave_path, store, echo):
    loop = asyncio.get_running_loop()
    if echo:
        line = EchoingLine(slave_path)
        line.start(loop)
        slave_path = line.server_path
    context = ModbusServerContext(slaves={1: store}, single=False)
    server = ModbusSerialServer(context, framer=ModbusRtuFramer, port=slave_path, baudrate=9600,
                                bytesize=8, parity="N", stopbits=1, ignore_missing_slaves=True)
    await server.start()
    print("ready", flush=True)
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        try:
            request = await asyncio.wait_for(reader.readline(), LIFETIME)
        except asyncio.TimeoutError:
            break
        if not request:
            break
        words = request.split()
        if len(words) == 2 and words[0] == b"show":
            address = int(words[1])
            print("register %d %d" % (address, store.getValues(3, address, 1)[0]), flush=True)
    await server.shutdown()


def main():
    socat, slave_path = start_socat(sys.argv[1])
    store = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, REGISTERS), zero_mode=True)
    try:
        asyncio.run(serve(slave_path, store, "--echo" in sys.argv[2:]))
    finally:
        socat.terminate()
        try:
            socat.wait(5)
        except subprocess.TimeoutExpired:
            socat.kill()


main()
