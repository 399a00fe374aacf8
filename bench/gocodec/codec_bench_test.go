// Benchmarks of the Go codec (tavrel go) on the example network's largest
// message, BatteryStatus: bench/gocodec/run.sh generates the codec next to
// this file in a scratch module and runs go test -bench over both.
package tavrel

import "testing"

func batteryStatus() *BatteryStatus {
	m := &BatteryStatus{Pack_millivolts: 52100, Current_ma: -12500, State_of_charge: 87, Fault: Fault_CellImbalance}
	for i := range m.Cells {
		m.Cells[i] = Cell{Millivolts: uint16(3600 + i), Celsius: int8(20 + i), Balancing: i%2 == 1}
	}
	return m
}

// The frame is used where it is made, as a program that hands it to a
// socket's buffer would.
var sum int

func BenchmarkMarshalFrame(b *testing.B) {
	m := batteryStatus()
	b.ReportAllocs()
	for i := 0; i < b.N; i++ {
		frame := m.MarshalFrame()
		sum += int(frame[0]) + len(frame)
	}
}

func BenchmarkAppendFrame(b *testing.B) {
	m := batteryStatus()
	buf := make([]byte, 0, 64)
	b.ReportAllocs()
	for i := 0; i < b.N; i++ {
		buf = m.AppendFrame(buf[:0])
	}
	sum += len(buf)
}

func BenchmarkUnmarshalFrame(b *testing.B) {
	frame := batteryStatus().MarshalFrame()
	var m BatteryStatus
	b.ReportAllocs()
	for i := 0; i < b.N; i++ {
		if err := m.UnmarshalFrame(frame); err != nil {
			b.Fatal(err)
		}
	}
	sum += int(m.State_of_charge)
}

// Decode makes a new message per frame: one allocation.
func BenchmarkDecode(b *testing.B) {
	frame := batteryStatus().MarshalFrame()
	id, _ := BatteryStatus_IDFor(2)
	b.ReportAllocs()
	for i := 0; i < b.N; i++ {
		if _, _, err := Decode(id, frame); err != nil {
			b.Fatal(err)
		}
	}
}
